// page/ importing the entry.
import '../main.js';
