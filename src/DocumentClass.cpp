/*
 * Attaches, boots and announces the stage's Main object, in the order the platform needs.
 */
#include "DocumentClass.hpp"

#include "plat/DisplayObjectContainer.hpp"

DocumentClass::DocumentClass() = default;

DocumentClass::~DocumentClass() = default;

std::shared_ptr<DocumentClass> DocumentClass::create(const std::shared_ptr<plat::DisplayObjectContainer>& root,
                                                     const std::filesystem::path& programDir) {
    // Plain new rather than make_shared, since the constructor is private.
    std::shared_ptr<DocumentClass> self(new DocumentClass());
    root->addChild(self);
    self->boot(programDir);
    self->addedToStage.dispatch(plat::Event{"addedToStage", false, false});
    return self;
}
