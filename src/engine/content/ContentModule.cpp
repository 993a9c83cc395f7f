/*
 * Hands each LateWork call to Resources::Pump, where requests from earlier frames finish.
 */
#include "engine/content/ContentModule.h"

#include "engine/content/Resources.h"

namespace vantrel {

void ContentModule::LateWork() {
    Resources::Pump();
}

}  // namespace vantrel
