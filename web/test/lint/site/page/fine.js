// page/ may import views/, platform/ and common/.
import { plain } from '../common/plain.js';
import { platform } from '../platform/fine.js';
import { view } from '../views/fine.js';

export const page = () => plain() + platform() + view();
