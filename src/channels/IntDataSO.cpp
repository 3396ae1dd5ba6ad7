#include "channels/IntDataSO.h"

#include <cstdint>

static_assert(sizeof(int) == 4, "channel integers are 32-bit");

namespace Tessel::DataSystem {

void IntDataSO::Increment(int amount) {
    // Unsigned addition wraps by definition, and the conversion back is modular, so no overflow occurs.
    const uint32_t sum = static_cast<uint32_t>(Value()) + static_cast<uint32_t>(amount);
    Set(static_cast<int>(sum));
}

} // namespace Tessel::DataSystem
