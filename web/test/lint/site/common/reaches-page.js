// common/ importing page/.
import { page } from '../page/fine.js';

export const up = () => page();
