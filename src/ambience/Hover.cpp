#include "ambience/Hover.h"

#include "ambience/Bobbing.h"

void Hover::OnStart() {
    ambience::StartBobbing(*this, upperLimit, lowerLimit, delay);
}
