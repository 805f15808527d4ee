/*
 * Holds the process-wide social service, a LocalSocialService until another is installed.
 */
#include "framework/sdk/SocialService.h"

#include "framework/sdk/LocalSocialService.h"

namespace framework {

namespace {
std::unique_ptr<SocialService>& Slot() {
  static std::unique_ptr<SocialService> service = std::make_unique<LocalSocialService>();
  return service;
}
} // namespace

SocialService& SocialService::Current() { return *Slot(); }

void SocialService::Install(std::unique_ptr<SocialService> service) {
  // Null becomes a new local service, so Current() can dereference the slot.
  Slot() = service ? std::move(service) : std::make_unique<LocalSocialService>();
}

} // namespace framework
