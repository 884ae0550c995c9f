// @ts-check
// A file the page makes, handed to the browser as a download.

/**
 * @param {string} name
 * @param {string} body
 * @param {string} type its MIME type
 */
export function download(name, body, type) {
  const url = URL.createObjectURL(new Blob([body], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
