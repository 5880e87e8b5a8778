#pragma once
// The player's hint charges and unlocked recipes, and the purchase of a hint.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Sprite.h"
#include "Service/User/Model/TipModel.h"

class ITipService {
public:
    virtual ~ITipService() = default;

    // Buys the hint of the element on the backend (paid with a charge or with gold, as the backend
    // decides) and gives the recipe unlocked. Fails with the backend's typed error.
    virtual Platform::Task<TipModel> UnlockTip(std::string elementName) = 0;
    // The recipe's element picture: the disk copy, else the download by name.
    virtual Platform::Task<std::shared_ptr<Platform::Sprite>> GetTipIcon(TipModel tipModel) = 0;
    // Every recipe of the current player record, hints and blueprints, in the record's order.
    virtual Platform::Task<std::vector<TipModel>> GetTipModels() = 0;
    // (old count, new count), raised after the mirrored count changed.
    Platform::Event<int, int> TipCountChanged;
    virtual int GetCurrentTipCount() const = 0;
};
