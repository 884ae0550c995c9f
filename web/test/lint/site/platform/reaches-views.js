// platform/ passing on a view's export.
export { view } from '../views/fine.js';
