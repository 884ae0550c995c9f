// What every JavaScript host gives a module, the browser and Node alike: the
// only globals the page's common/ layer may use (site/common/tsconfig.json has
// no DOM library, and ESLint allows it the same names), each with as much of
// its type as common/ uses.

declare var console: {
  log(...data: unknown[]): void;
  warn(...data: unknown[]): void;
  error(...data: unknown[]): void;
};

/** A timer's handle: a number in a browser, an object in Node. */
type TimerHandle = unknown;
declare function setTimeout(handler: (...args: any[]) => void, ms?: number): TimerHandle;
declare function clearTimeout(handle: TimerHandle): void;

declare class TextEncoder {
  encode(input?: string): Uint8Array;
}

declare class TextDecoder {
  constructor(label?: string, options?: { fatal?: boolean; ignoreBOM?: boolean });
  decode(input?: ArrayBuffer | ArrayBufferView, options?: { stream?: boolean }): string;
}

declare class URLSearchParams {
  constructor(init?: string | Record<string, string>);
  get(name: string): string | null;
  getAll(name: string): string[];
  has(name: string): boolean;
  set(name: string, value: string): void;
  delete(name: string): void;
  toString(): string;
}

declare class URL {
  constructor(url: string, base?: string | URL);
  href: string;
  origin: string;
  pathname: string;
  search: string;
  hash: string;
  readonly searchParams: URLSearchParams;
}

declare namespace WebAssembly {
  interface Module {}
  interface Instance {
    readonly exports: Record<string, unknown>;
  }
  type Imports = Record<string, Record<string, unknown>>;
  function instantiate(module: Module, imports?: Imports): Promise<Instance>;
}

/** A signal that a wait is given up (Web Locks' `signal`); common/ only hands it on. */
declare class AbortSignal {
  readonly aborted: boolean;
}
