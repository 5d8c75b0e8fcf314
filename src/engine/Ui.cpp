#include "engine/Ui.h"

namespace engine {

Ui::Ui(Engine& engine) : engine_(engine) {}
void Ui::DispatchPointer() {
    (void)engine_;
}

} // namespace engine
