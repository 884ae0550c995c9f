// @ts-check
// The bar's two menus, Text and Saves (each a <details>): one closes once an
// action in it is chosen, when the focus leaves it for the page, at a click
// or tap anywhere outside it, and at Escape, which gives the keys back to the
// game. The page may still open one itself (Saves, at a full storage): it
// stays open until the player does one of those.

/** @param {{focusView: () => void}} p */
export function listenToMenus(p) {
  const menus = ['comfort', 'more']
    .map((id) => document.getElementById(id))
    .filter((m) => m instanceof HTMLDetailsElement);
  for (const m of menus) {
    m.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('button')) m.open = false;
    });
    m.addEventListener('focusout', (e) => {
      // Not when the window itself loses the focus (no element gets it).
      if (e.relatedTarget instanceof Node && !m.contains(e.relatedTarget)) m.open = false;
    });
  }
  // Pressed, not clicked: a control's own click may open a menu (the
  // storage found full), and that is not a click outside it.
  document.addEventListener(
    'pointerdown',
    (e) => {
      for (const m of menus) if (m.open && !(e.target instanceof Node && m.contains(e.target))) m.open = false;
    },
    true,
  );
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    const at = menus.find((m) => m.open && m.contains(document.activeElement));
    for (const m of menus) m.open = false;
    // From inside the menu the key was the menu's; from the game it goes on to the game.
    if (!at) return;
    e.preventDefault();
    p.focusView();
  });
}
