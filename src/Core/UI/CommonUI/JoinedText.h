#pragma once
// Shows the texts of several labels as one wrapped sentence in its own label: a part whose object is
// inactive is left out. The parts keep their texts for whoever sets them and draw nothing themselves,
// so a part that starts with a comma never begins a line on its own.
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Text;
}

class JoinedText : public Platform::Component {
public:
    // Set by the template.
    std::vector<Platform::ObjectRef<Platform::Text>> parts;
    Platform::ObjectRef<Platform::Text> target;

    // Hides the parts' own drawing; called once the parts are set.
    void Construct();
    // Writes the joined text into the target when it changed.
    void Refresh();

protected:
    void Update(float dt) override;
};
