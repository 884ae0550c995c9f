// common/ importing Node's own module.
import { readFileSync } from 'node:fs';

export const read = () => readFileSync('x');
