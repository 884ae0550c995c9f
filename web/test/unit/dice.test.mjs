// @ts-check
// The dice-list rule of site/dice.js: the page's ?dice= and the Node runner's
// --dice both parse with it, so this is the page's test of its dice hook.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { DIE_MAX, parseDice } from '../../site/common/dice.js';
import { diceCases } from '../support/dice-cases.mjs';

describe('parseDice against the shared table of dice lists', () => {
  for (const c of diceCases()) {
    it(`line ${c.line}: ${JSON.stringify(c.list)}`, () => {
      if (c.values === 'refused') {
        // The message names the value that broke the rule and the rule.
        assert.throws(
          () => parseDice(c.list),
          (e) => e instanceof Error && /dice value/.test(e.message) && e.message.includes(`0 to ${DIE_MAX}`),
        );
      } else {
        assert.deepEqual(parseDice(c.list), c.values);
      }
    });
  }
});

describe('parseDice messages', () => {
  const cases = [
    { list: '3,-1', says: 'dice value out of range: "-1"' },
    { list: '2147483648', says: 'dice value out of range: "2147483648"' },
    { list: '1 two 3', says: 'not a dice value: "two"' },
    { list: '1,\x1b[31m', says: 'not a dice value: "\\u001b[31m"' },
  ];
  for (const c of cases) {
    it(`${JSON.stringify(c.list)}: ${c.says}`, () => {
      assert.throws(
        () => parseDice(c.list),
        (e) => e instanceof Error && e.message.startsWith(c.says),
      );
    });
  }
});
