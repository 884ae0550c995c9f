// A stand-in for kov.js's createKov with the same contract (kovRead, kovWrite,
// kovMark, _kov_add_die, ccall('kov_run')), small enough to see through: it
// prints "seed S dice D", then asks "> " and answers "[line]" for every line,
// reading at most 4 bytes at a time as the real game may read less than is
// queued. "win" wins (1), "die" dies (0), "crash" throws, "pic" reports a
// picture mark; the end of input returns 0, Ctrl-C prints the colour reset and
// returns 2.
const enc = new TextEncoder();

export function fakeCreateKov() {
  return async (/** @type {any} */ arg) => {
    const HEAPU8 = new Uint8Array(64);
    const dice = [];
    let printed = 0;
    const write = (/** @type {string} */ s) => {
      const b = enc.encode(s);
      printed += b.length;
      arg.kovWrite(b);
    };
    async function run(/** @type {number} */ seed) {
      write(`seed ${seed} dice ${dice.join(',')}\n`);
      let buf = '';
      for (;;) {
        write('> ');
        while (!buf.includes('\n')) {
          const n = await arg.kovRead(8, 4);
          if (n < 0) {
            write('\x1b[0m\n');
            return 2;
          }
          if (n === 0) return 0;
          buf += String.fromCharCode(...HEAPU8.subarray(8, 8 + n));
        }
        const line = buf.slice(0, buf.indexOf('\n'));
        buf = buf.slice(line.length + 1);
        if (line === 'crash') throw new Error('crashed');
        if (line === 'pic') {
          const start = printed;
          write('/\\_/\\\n');
          arg.kovMark?.('picture', 'Cat', start, printed);
        }
        write(`[${line}]\n`);
        if (line === 'win') return 1;
        if (line === 'die') return 0;
      }
    }
    return {
      HEAPU8,
      _kov_add_die: (/** @type {number} */ v) => dice.push(v),
      ccall: (/** @type {string} */ _name, _r, _a, /** @type {number[]} */ [seed]) => run(seed),
    };
  };
}
