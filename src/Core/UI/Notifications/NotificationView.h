#pragma once
// Base of every toast: a title that is also the toast's identity, a second line, the sound kind
// started when it begins to show and how long it stays. Its rect transform's anchored vertical
// position is what slides. On its own it is the error toast.
#include <string>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Sound/GeneralSoundTypes.h"

namespace Platform {
class Image;
class Text;
} // namespace Platform

class NotificationView : public Platform::Component {
public:
    Platform::ObjectRef<Platform::Text> title;
    Platform::ObjectRef<Platform::Text> subTitle;
    GeneralSoundTypes soundType = GeneralSoundTypes::PrepareButtonFail;
    // What a tap on the toast does, set by the service; ends with the toast.
    Platform::Subscription tap;
    float notificationDuration = 2;

    // The title's text.
    std::string Id() const;

    static Platform::Template MakeTemplate();

protected:
    // The toast's frame, resting above the top edge until it slides in, with its title and second
    // line; with an icon the texts leave room for it on the left.
    template <class TView>
    static TView& MakeToast(Platform::RectTransform* parent, std::string name, bool withIcon) {
        auto& root = MakeFrame(parent, std::move(name));
        auto& view = root.AddComponent<TView>();
        AddTexts(root, view, withIcon);
        return view;
    }
    // The picture "Icon" on the left of the toast.
    static Platform::Image& AddIcon(Platform::SceneObject& root);

private:
    static Platform::SceneObject& MakeFrame(Platform::RectTransform* parent, std::string name);
    static void AddTexts(Platform::SceneObject& root, NotificationView& view, bool withIcon);
};
