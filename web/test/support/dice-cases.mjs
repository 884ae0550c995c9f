// @ts-check
// The table of dice lists that every dice hook is tested against
// (tests/support/dice_cases.txt; its header says the format).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const diceCasesFile = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  '..',
  '..',
  '..',
  'tests',
  'support',
  'dice_cases.txt',
);

const escapes = { n: '\n', t: '\t', r: '\r', v: '\v', f: '\f', '\\': '\\' };

/**
 * @typedef {{line: number, list: string, values: number[] | 'refused'}} DiceCase
 * @returns {DiceCase[]}
 */
export function diceCases() {
  /** @type {DiceCase[]} */
  const cases = [];
  readFileSync(diceCasesFile, 'utf8')
    .split('\n')
    .forEach((row, i) => {
      if (row === '' || row.startsWith('#')) return;
      const bar = row.indexOf(' |');
      if (bar < 0) throw new Error(`${diceCasesFile}:${i + 1}: no " |" in ${JSON.stringify(row)}`);
      const expected = row.slice(0, bar);
      let list = row.slice(bar + 2);
      if (list.startsWith(' ')) list = list.slice(1);
      list = list.replace(/\\(.)/g, (all, c) => escapes[c] ?? all);
      const values =
        expected === 'refused' ? 'refused' : expected === 'none' ? [] : expected.split(' ').map((s) => Number(s));
      cases.push({ line: i + 1, list, values });
    });
  return cases;
}
