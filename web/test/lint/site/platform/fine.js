// platform/ may import common/.
import { plain } from '../common/plain.js';

export const platform = () => plain();
