#pragma once
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

/// A fresh Director with an empty running scene; steps are counted from 1.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override { eng::Director::reset(); }

    static eng::Director& director() { return *eng::Director::getInstance(); }
    static void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            director().step();
    }
    /// Steps until `done` holds (at most `limit` steps); the number of the step it held after, or -1.
    template <class Done>
    static int stepUntil(Done done, int limit = 10000)
    {
        for (int i = 1; i <= limit; ++i) {
            director().step();
            if (done())
                return i;
        }
        return -1;
    }
    /// A node on stage in the running scene.
    eng::Node* addNode()
    {
        eng::Node* node = eng::Node::create();
        scene->addChild(node);
        return node;
    }

    eng::Scene* scene = nullptr;
};
