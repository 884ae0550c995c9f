// What the page puts on window for its tests and the benchmark to read; the
// page's own modules say what is in it.
interface Window {
  kovPage: any;
  /** lines sent from the first screen's field before main.js ran (index.html) */
  kovSentEarly?: string[];
}
