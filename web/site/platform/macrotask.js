// @ts-check
// A pause that lets the event loop run once (input, painting) and resumes at
// once after: a message to itself, which a background tab does not slow down
// the way it slows timers.

/** @returns {Promise<void>} */
export function macrotask() {
  return new Promise((resolve) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}
