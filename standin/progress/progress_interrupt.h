// The interrupt flag behind CancelProgressOnInterrupt, for the display's reset.
#pragma once

namespace standin {

void ClearProgressInterrupt();

} // namespace standin
