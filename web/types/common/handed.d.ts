// The browser's objects that the page hands to common/ (its localStorage, its
// Web Locks), as types only: common/ takes them as parameters, and the tests
// hand it stand-ins. No global of these names exists there.

interface Storage {
  readonly length: number;
  getItem(key: string): string | null;
  key(index: number): string | null;
  removeItem(key: string): void;
  setItem(key: string, value: string): void;
}

type LockMode = 'exclusive' | 'shared';

interface Lock {
  readonly mode: LockMode;
  readonly name: string;
}

interface LockInfo {
  clientId?: string;
  mode?: LockMode;
  name?: string;
}

interface LockOptions {
  ifAvailable?: boolean;
  mode?: LockMode;
  steal?: boolean;
  signal?: AbortSignal;
}

interface LockManager {
  query(): Promise<{ held?: LockInfo[]; pending?: LockInfo[] }>;
  request(name: string, callback: (lock: Lock | null) => unknown): Promise<unknown>;
  request(name: string, options: LockOptions, callback: (lock: Lock | null) => unknown): Promise<unknown>;
}
