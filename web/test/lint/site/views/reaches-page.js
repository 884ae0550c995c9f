// views/ importing page/.
import * as page from '../page/fine.js';

export const up = () => page.page();
