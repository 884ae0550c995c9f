// @ts-check
// The browser's own bar (theme-color) in the colour of the page's bar, in
// whichever theme the page shows: read from the page's style, so it follows
// the style sheets and the theme switch without a second copy of the colours.

/** Keeps <meta name="theme-color"> to the bar's background as the theme changes. */
export function followTheme() {
  const meta = document.querySelector('meta[name="theme-color"]');
  const bar = document.getElementById('bar');
  if (!meta || !bar) return;
  const follow = () => meta.setAttribute('content', getComputedStyle(bar).backgroundColor);
  new MutationObserver(follow).observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  follow();
}
