// @ts-check
// The game's WebAssembly module as a run uses it: its shape, and the options
// its factory is given (kov.wasm compiled already, or its bytes).

/**
 * @typedef {{
 *   HEAPU8: Uint8Array,
 *   _kov_add_die: (value: number) => number,
 *   _kov_width?: (cp: number) => number,
 *   ccall: (name: string, ret: string, args: string[], values: unknown[], opts: {async: boolean}) => Promise<number>,
 * }} KovModule
 * @typedef {(options: object) => Promise<KovModule>} CreateKov
 */

/**
 * The options the game's factory is given: its imports from JavaScript, and
 * kov.wasm compiled already (instantiated here) or its bytes.
 * @param {Record<string, unknown>} imports
 * @param {WebAssembly.Module | undefined} wasmModule
 * @param {Uint8Array | undefined} wasmBinary
 */
export function moduleOptions(imports, wasmModule, wasmBinary) {
  /** @type {Record<string, unknown>} */
  const moduleArg = { ...imports };
  if (wasmModule) {
    moduleArg.instantiateWasm = (
      /** @type {WebAssembly.Imports} */ wasmImports,
      /** @type {(i: WebAssembly.Instance, m: WebAssembly.Module) => void} */ receive,
    ) => {
      WebAssembly.instantiate(wasmModule, wasmImports).then((instance) => receive(instance, wasmModule));
      return {};
    };
  } else {
    moduleArg.wasmBinary = wasmBinary;
  }
  return moduleArg;
}
