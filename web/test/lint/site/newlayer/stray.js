// A folder the layers do not name.
export const stray = 1;
