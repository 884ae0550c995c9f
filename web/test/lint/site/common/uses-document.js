// common/ reaching for the DOM.
export const title = () => document.title;
