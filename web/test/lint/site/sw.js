// The service worker imports nothing.
import { plain } from './common/plain.js';

plain();
