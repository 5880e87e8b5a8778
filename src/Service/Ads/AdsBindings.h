#pragma once
// The container binding of the rewarded ads: one DynamicAdsService over the consent and mobile-ads
// stand-ins.
#include "Platform/Di/DiContainer.h"

void BindAds(Platform::DiContainer& container);
