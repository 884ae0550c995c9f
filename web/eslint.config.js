// @ts-check
// ESLint for the page, the Node runner, the web tests and the benchmark.
// `npm run lint` runs it from the repository's root (so that bench/ is inside
// its base path); the patterns below match from either folder.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['**/node_modules/', '**/build*/', '**/out*/'] },
  js.configs.recommended,
  {
    files: ['**/*.{js,mjs}'],
    languageOptions: { ecmaVersion: 2023, sourceType: 'module', globals: { ...globals.node } },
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
  // The page runs in the browser; the browser tests and the benchmark pass
  // functions to it.
  {
    files: ['**/site/**/*.js', '**/test/browser*.mjs', '**/bench/web_*.mjs'],
    languageOptions: { globals: { ...globals.browser } },
  },
];
