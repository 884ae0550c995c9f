// common/ importing a file outside the page.
import '../../outside.js';
