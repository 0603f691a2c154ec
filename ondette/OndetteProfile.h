// The older show-room build's variant profile and tracer, which its library
// installs at load before the module object is made.
#pragma once

#include "ondise/Trace.h"
#include "ondise/VariantProfile.h"

namespace ondette {

const ondise::VARIANT_PROFILE& OndetteProfile();
// Writes through the common library's debug trace; lives as long as the process.
ondise::ITracer& OndetteTracer();

// Installs both for the rest of the process (the library's load).
void InstallOndetteVariant();

}  // namespace ondette
