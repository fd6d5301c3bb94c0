#pragma once
// The older build's pixel rule: truncated toward zero, plus 1 when the first decimal is 5 or
// more. Negative values are therefore always truncated (-2.6 gives -2, -0.5 gives 0).
int SkRound(double v);
