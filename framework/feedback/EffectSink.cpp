#include "framework/feedback/EffectSink.h"

namespace framework {

namespace {
EffectSink* g_sink = nullptr;
}

void EffectSink::Set(EffectSink* sink) { g_sink = sink; }
EffectSink* EffectSink::Current() { return g_sink; }

} // namespace framework
