/*
 * Checks how a path of names split by slashes is resolved to a node below a root. Each name may
 * lie at any depth under the one before it, children are searched depth first, and the first
 * complete chain wins. The root's own name takes no part.
 */
#include "runner/NodePath.h"

#include "engine/core/Node.h"

#include <gtest/gtest.h>

using engine::Node;
using runner::NodePath;

namespace {

// The parent takes ownership; the returned pointer serves for building further and comparing.
Node* add(Node& parent, const char* name) {
    auto n = Node::create();
    n->setName(name);
    return parent.addChild(std::move(n));
}

TEST(NodePathTest, FindsTheFirstChainDepthFirstThroughAnyDepth) {
    Node root;
    root.setName("root");
    Node* a = add(root, "a");
    Node* deepHome = add(*add(*a, "x"), "home");
    Node* bg = add(root, "bg");
    Node* bgHome = add(*bg, "home");
    Node* panel = add(*bg, "panel");
    Node* panelOk = add(*add(*panel, "inner"), "ok");
    // A second "bg" later in the tree with its own "ok".
    Node* bg2 = add(*add(root, "more"), "bg");
    Node* bg2Ok = add(*bg2, "ok");

    EXPECT_EQ(NodePath::find(root, "home"), deepHome);
    EXPECT_EQ(NodePath::find(root, "bg/home"), bgHome);
    EXPECT_EQ(NodePath::find(root, "bg/ok"), panelOk);
    EXPECT_EQ(NodePath::find(root, "more/ok"), bg2Ok);
    EXPECT_EQ(NodePath::find(root, "bg/panel/ok"), panelOk);
    // The first "a" has no "ok" below it, so the search goes on rather than giving up.
    EXPECT_EQ(NodePath::find(root, "x/home"), deepHome);
    EXPECT_EQ(NodePath::find(root, "home/x"), nullptr);
    EXPECT_EQ(NodePath::find(root, "root/a"), nullptr);
    EXPECT_EQ(NodePath::find(root, "nothing"), nullptr);
    EXPECT_EQ(NodePath::find(root, ""), nullptr);
}

TEST(NodePathTest, ABacktrackedChainStillFindsALaterMatch) {
    Node root;
    Node* first = add(root, "bin");
    add(*first, "lid");
    // Names need not be unique. The first "bin" holds just a "lid", so a search that settled on it
    // would miss the handle.
    Node* second = add(root, "bin");
    Node* handle = add(*second, "handle");
    EXPECT_EQ(NodePath::find(root, "bin/handle"), handle);
}

} // namespace
