// The entry may import every layer.
import { page } from './page/fine.js';

page();
