/*
 * Holds the program's single copy of the rank-mask tables; constinit rejects any run-time
 * initialisation.
 */
#include "cards/MaskTables.h"

namespace Custom::detail {

constinit const MaskTables maskTables = BuildMaskTables();

} // namespace Custom::detail
