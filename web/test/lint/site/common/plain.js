// A module of common/ that keeps every rule.
import { other } from './other.js';

export const plain = () => other + 1;
