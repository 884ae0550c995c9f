// The page's reader (web/site/common/reader.js) saying the marks of a run,
// for the test that holds it against kovquest-words's words. Reads one JSON
// object a line on standard input, {kind, name, values?, text?, words}, where
// words is what the C++ rendering says; prints each line whose words the
// reader says otherwise, and exits 1 if there is any.
import { createInterface } from 'node:readline';
import { bannerWords, figureWords, pictureLine } from '../../web/site/common/reader.js';

/** @param {{kind: string, name: string, values?: any, text?: string}} m */
function readerWords(m) {
  if (m.kind === 'picture') return pictureLine(m.name);
  if (m.kind === 'status') return bannerWords(m.values);
  return figureWords(m.name, m.text ?? '');
}

let differ = 0;
let lines = 0;
for await (const line of createInterface({ input: process.stdin })) {
  if (line === '') continue;
  const m = JSON.parse(line);
  ++lines;
  const said = readerWords(m);
  if (said !== m.words) {
    ++differ;
    console.log(`${m.kind} ${m.name}: the game says ${JSON.stringify(m.words)}, the page ${JSON.stringify(said)}`);
  }
}
console.log(`${lines} marks, ${differ} said otherwise`);
process.exit(differ === 0 && lines > 0 ? 0 : 1);
