#pragma once
// A numbers service, an item view and a data provider over them, for the pooled list tests.
#include <functional>
#include <string>
#include <vector>

#include "Core/PooledData/DataProvider.h"
#include "Core/PooledData/ItemView.h"
#include "Platform/Scene/Scene.h"
#include "Service/PooledData/IPooledDataProviderService.h"

namespace TestSupport {

// The numbers 0 to count - 1; counts how often it is asked and for which ranges.
class NumberService : public IPooledDataProviderService<int> {
public:
    explicit NumberService(int count) : count(count) {}

    std::vector<int> GetElements(int start, int end, const Predicate& predicate) override {
        ranges.emplace_back(start, end);
        std::vector<int> result;
        if (!predicate) {
            for (int i = std::max(start, 0); i <= end && i < count && i < answerLimit; ++i)
                result.push_back(i);
            return result;
        }
        int position = 0;
        for (int i = 0; i < count && position <= end; ++i) {
            if (!predicate(i)) continue;
            if (position >= start) result.push_back(i);
            ++position;
        }
        return result;
    }
    int GetElementsCount(const Predicate& predicate) override {
        ++countCalls;
        if (!predicate) return count;
        int passing = 0;
        for (int i = 0; i < count; ++i)
            passing += predicate(i) ? 1 : 0;
        return passing;
    }

    int count;
    int answerLimit = 1 << 30; // items at or past it are never answered, to simulate short answers
    int countCalls = 0;
    std::vector<std::pair<int, int>> ranges;
};

// Shows its number in a child label; a tap acts on the number the view holds at that moment.
class NumberView : public ItemView<int> {
public:
    void Initialize(const PooledData<int>& data) override {
        shown = data.Item();
        ++bindings;
    }
    void Upload() override { ++uploads; }
    // What a button handler wired in OnCreate does.
    void Tap() {
        if (const auto* data = Data()) tapped.push_back(data->Item());
    }
    void ShowEmpty() override {
        ItemView<int>::ShowEmpty();
        shown = -1;
    }

    int shown = -1;
    int bindings = 0;
    int uploads = 0;
    std::vector<int> tapped;
};

class NumberProvider : public DataProvider<int> {
public:
    NumberService* service = nullptr;
    Platform::Vector2 viewSize{100, 100};
    std::vector<NumberView*> created;

    ItemView<int>* OnCreate() override {
        auto& node = Object().GetScene().CreateObject("Number");
        node.Transform().sizeDelta = viewSize;
        node.CreateChild("Label");
        auto& view = node.AddComponent<NumberView>();
        created.push_back(&view);
        return &view;
    }
    using DataProvider<int>::Reinitialize;

protected:
    int GetElementsCount(const Predicate& predicate) override { return service->GetElementsCount(predicate); }
    std::vector<PooledData<int>> GetPooledData(int start, int end, const Predicate& predicate) override {
        return WrapElements(service->GetElements(start, end, predicate), start);
    }
};

} // namespace TestSupport
