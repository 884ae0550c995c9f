// The page's reader (web/site/common/reader.js) saying the marks of a run,
// for the test that holds it against kovquest-words's words. Reads one JSON
// object a line on standard input, in the order the game made the marks:
// {kind: 'run'} as each run begins; {kind: 'page', name, start} as each page
// does; and {kind, name, start?, values?, text?, words} for the others, where
// words is what the C++ rendering says. A banner's page is found as the text
// view finds it, from the pages begun and where the banner starts. Prints
// each mark whose words the reader says otherwise, and exits 1 if there is
// any.
import { createInterface } from 'node:readline';
import { createPageAt } from '../../web/site/common/marks.js';
import { bannerWords, figureWords, pictureLine } from '../../web/site/common/reader.js';

let pages = createPageAt();

/** @param {{kind: string, name: string, start?: number, values?: any, text?: string}} m */
function readerWords(m) {
  if (m.kind === 'picture') return pictureLine(m.name);
  if (m.kind === 'banner') return bannerWords(m.values, pages.at(m.start ?? 0));
  if (m.kind === 'status') return bannerWords(m.values);
  return figureWords(m.name, m.text ?? '');
}

let differ = 0;
let lines = 0;
let paged = 0;
for await (const line of createInterface({ input: process.stdin })) {
  if (line === '') continue;
  const m = JSON.parse(line);
  if (m.kind === 'run') {
    pages = createPageAt();
    continue;
  }
  if (m.kind === 'page') {
    pages.mark(m);
    continue;
  }
  ++lines;
  const said = readerWords(m);
  if (m.kind === 'banner' && /^Page \d/.test(said)) ++paged;
  if (said !== m.words) {
    ++differ;
    console.log(
      `${m.kind} ${m.name ?? ''}: the game says ${JSON.stringify(m.words)}, the page ${JSON.stringify(said)}`,
    );
  }
}
console.log(`${lines} marks, ${paged} banners with their page, ${differ} said otherwise`);
process.exit(differ === 0 && lines > 0 && paged > 0 ? 0 : 1);
