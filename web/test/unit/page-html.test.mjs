// index.html's one inline script (the watchdog that tells the player when the
// page's own script hangs) is the one its Content-Security-Policy allows by
// hash: an edit of either that forgets the other would leave a page that
// never says why it is stuck. The first paint's theme, which that script sets,
// reads the prefs page/comfort.js keeps, in the light colours it sets.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { it } from 'node:test';
import { cssVariables, PREFS_KEY } from '../../site/common/comfort.js';

const html = readFileSync(new URL('../../site/index.html', import.meta.url), 'utf8');

it('the inline script is allowed by its hash in the policy, and is the only one', () => {
  const inline = [...html.matchAll(/<script(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  assert.equal(inline.length, 1, 'one inline script');
  const policy = /http-equiv="Content-Security-Policy"\s+content="([^"]*)"/.exec(html)?.[1] ?? '';
  const scripts = /script-src ([^;]*)/.exec(policy)?.[1].split(/\s+/) ?? [];
  const hash = createHash('sha256').update(inline[0], 'utf8').digest('base64');
  assert.deepEqual(
    scripts.filter((s) => s.startsWith("'sha256-")),
    [`'sha256-${hash}'`],
  );
  assert.ok(!scripts.includes("'unsafe-inline'"));
});

it("the first paint's theme is the one the page's script applies: the prefs' key, the light colours", () => {
  const inline = /<script>([\s\S]*?)<\/script>/.exec(html)?.[1] ?? '';
  assert.ok(
    inline.includes(`localStorage.getItem('${PREFS_KEY}')`),
    'the inline script reads the prefs the page keeps',
  );
  const css = readFileSync(new URL('../../site/comfort.css', import.meta.url), 'utf8');
  const block = /:root\[data-theme='light'\] \{([^}]*)\}/.exec(css)?.[1] ?? '';
  const vars = Object.fromEntries([...block.matchAll(/(--kov-[\w-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
  assert.deepEqual(vars, cssVariables('light'));
});
