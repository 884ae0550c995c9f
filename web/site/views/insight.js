// @ts-check
// The question stays in sight when the visible part of the window changes:
// the on-screen keyboard opening or closing (a visualViewport resize, or the
// layout viewport itself on browsers that shrink it), a rotation. The page is
// as tall as what is visible, and a log that showed its end shows it again.

/**
 * Keeps the page's height to the visible part of the window (the CSS
 * variable --visible-height), where the browser leaves the layout viewport
 * tall under the keyboard.
 */
export function followVisibleHeight() {
  const vv = window.visualViewport;
  if (!vv) return;
  const root = document.documentElement;
  const update = () => {
    root.style.setProperty('--visible-height', `${vv.height}px`);
    // A browser that scrolled the page to show the field scrolls it back:
    // the page fits what is visible.
    if (vv.offsetTop > 0 && vv.height < window.innerHeight) window.scrollTo(0, 0);
  };
  vv.addEventListener('resize', update);
  // At the first frame, not now: reading the viewport lays the page out, and
  // the page is still being set up.
  requestAnimationFrame(update);
}

/**
 * A scrolled box that follows its end: while it shows its last line, it
 * still does after it is resized (its own height, or what it holds: a block
 * of the log laid out only near the screen takes its real height when first
 * shown, after the box was scrolled to an end that counted it at a guess).
 * @param {HTMLElement} box
 */
export function pinToEnd(box) {
  let pinned = true;
  let top = box.scrollTop;
  const atEnd = () => box.scrollTop + box.clientHeight >= box.scrollHeight - 4;
  // Only a scroll back up lets go of the end (the player's): the box shrinking
  // as the bar grows scrolls it too, short of the end, and must not.
  box.addEventListener(
    'scroll',
    () => {
      if (atEnd()) pinned = true;
      else if (box.scrollTop < top) pinned = false;
      top = box.scrollTop;
    },
    { passive: true },
  );
  const sizes = new ResizeObserver(() => {
    if (pinned && !atEnd()) box.scrollTop = box.scrollHeight;
  });
  sizes.observe(box);
  for (const c of box.children) sizes.observe(c);
  new MutationObserver((changes) => {
    for (const m of changes) {
      for (const c of m.addedNodes) if (c instanceof Element) sizes.observe(c);
      for (const c of m.removedNodes) if (c instanceof Element) sizes.unobserve(c); // a new run's log
    }
  }).observe(box, { childList: true });
}
