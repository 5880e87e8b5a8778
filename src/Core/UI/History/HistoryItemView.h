#pragma once
// One row of the history popup: up to four input tiles joined by "+", then "=" and the result tile
// for a combination that gave one, the status word and a background colour per status. A status the
// row does not know shows as Error.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Core/PooledData/ItemView.h"
#include "Core/UI/History/HistoryElementButton.h"
#include "Platform/Di/Factory.h"
#include "Platform/Di/Template.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/History/HistoryRow.h"

namespace Platform {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
} // namespace Platform

class IElementService;

class HistoryItemView : public ItemView<HistoryRow> {
public:
    using Factory = Platform::Factory<HistoryItemView*(Platform::RectTransform*)>;

    static constexpr int MaxElements = 5;
    static constexpr int DisplayedElements = 4;
    static constexpr Platform::Vector2 RowSize{1000, 250};

    // Set by the template.
    std::array<Platform::Color, 4> colors{}; // by PreparationStatus
    Platform::ObjectRef<Platform::Image> background;
    Platform::ObjectRef<Platform::HorizontalLayoutGroup> elementsContainer;
    Platform::ObjectRef<Platform::Text> statusText;

    // Stores the collaborators and makes the row's five positions.
    void Construct(std::shared_ptr<IElementService> elementService,
                   std::shared_ptr<HistoryElementButton::Factory> historyElementButtonFactory);

    void Initialize(const PooledData<HistoryRow>& data) override;
    void Upload() override {}

    const std::vector<Platform::ObjectRef<HistoryElementButton>>& Buttons() const {
        return _historyElementButtons;
    }

    // The word a status shows: its name in title case.
    static std::string StatusName(PreparationStatus status);

    static Platform::Template MakeTemplate();

private:
    std::shared_ptr<IElementService> _elementService;
    std::shared_ptr<HistoryElementButton::Factory> _historyElementButtonFactory;
    std::vector<Platform::ObjectRef<HistoryElementButton>> _historyElementButtons;
};
