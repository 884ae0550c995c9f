// views/ may import platform/ and common/.
import { plain } from '../common/plain.js';
import { platform } from '../platform/fine.js';

export const view = () => plain() + platform();
