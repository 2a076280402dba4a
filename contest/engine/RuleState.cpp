#include "RuleState.h"

namespace korvan {

const AreaPoints& areaPointsOfCode132() {
    // Symmetric, 11 on the diagonal; row and column 0 stay 0.
    static const AreaPoints table{{
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 11, 12, 13, 14, 17, 20, 25},
        {0, 12, 11, 12, 13, 16, 19, 23},
        {0, 13, 12, 11, 12, 15, 18, 21},
        {0, 14, 13, 12, 11, 12, 15, 18},
        {0, 17, 16, 15, 12, 11, 12, 15},
        {0, 20, 19, 18, 15, 12, 11, 12},
        {0, 25, 23, 21, 18, 15, 12, 11},
    }};
    return table;
}

}  // namespace korvan
