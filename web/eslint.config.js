// @ts-check
// ESLint for the page, the Node runner, the web tests and the benchmark.
// `npm run lint` runs it from the repository's root (so that bench/ is inside
// its base path); the patterns below match from either folder.
import js from '@eslint/js';
import globals from 'globals';
import kov from './tools/eslint-layers.mjs';

// The page's layers (site/ARCHITECTURE.md): each folder of site/, and each
// file at its root, with the folders it may import from besides its own. A
// new folder is one line here; a module in a folder not named is an error.
const layers = {
  'main.js': ['page', 'views', 'platform', 'common'],
  'sw.js': [],
  page: ['views', 'platform', 'common'],
  views: ['platform', 'common'],
  platform: ['common'],
  common: [],
};

// What both a browser and Node give every module: the page's common/ layer
// uses nothing else, so it runs (and is tested) in either.
const universal = Object.fromEntries(
  ['console', 'TextDecoder', 'TextEncoder', 'URL', 'URLSearchParams', 'WebAssembly', 'setTimeout', 'clearTimeout'].map(
    (g) => [g, 'readonly'],
  ),
);

export default [
  // test/lint/ holds modules that break the rules on purpose (test/unit/lint.test.mjs).
  { ignores: ['**/node_modules/', '**/build*/', '**/out*/', '**/test/lint/'] },
  js.configs.recommended,
  {
    files: ['**/*.{js,mjs}'],
    languageOptions: { ecmaVersion: 2023, sourceType: 'module' },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'no-unused-vars': ['error', { argsIgnorePattern: '^_', caughtErrors: 'none' }],
      eqeqeq: ['error', 'always'],
      'prefer-const': 'error',
      'no-var': 'error',
      // The game speaks in terminal escapes: patterns match ESC and friends.
      'no-control-regex': 'off',
    },
  },
  // Node's side: the runner, the tests, the benchmark, this file.
  {
    files: ['**/*.{js,mjs}'],
    ignores: ['**/site/**'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    files: ['**/site/**/*.js'],
    plugins: { kov },
    rules: {
      'kov/layers': ['error', layers],
      // Small enough to read whole (site/ARCHITECTURE.md).
      'max-lines': ['error', 300],
      'max-lines-per-function': ['error', 80],
    },
  },
  // The page's logic knows no DOM and no Node.
  {
    files: ['**/site/common/**/*.js'],
    languageOptions: { globals: universal },
  },
  // The rest of the page runs in the browser; the browser tests, their
  // support and the benchmark pass functions to it.
  {
    files: [
      '**/site/*.js',
      '**/site/{platform,views,page}/**/*.js',
      '**/test/browser/**/*.mjs',
      '**/test/support/browser.mjs',
      '**/bench/web_*.mjs',
    ],
    languageOptions: { globals: { ...globals.browser } },
  },
];
