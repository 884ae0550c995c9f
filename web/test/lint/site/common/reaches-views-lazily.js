// common/ importing a view, only when asked.
export const later = () => import('../views/fine.js');
