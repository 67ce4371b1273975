#include "tests/app/support/WidgetTest.h"

#include "app/EffectGreyScale.h"
#include "screens/Display.h"

namespace {

TEST_F(WidgetTest, TheMapDisplayKnowsWhenItIsGrey) {
    engine::RefPtr<Display> display = Display::create(solidImage("red.png", 16, 16, engine::Color4B(255, 0, 0, 255)));
    ASSERT_NE(display.get(), nullptr);
    display->setEffect(EffectGreyScale::create());
    EXPECT_TRUE(display->isGrey());
    display->setEffect(nullptr);
    EXPECT_FALSE(display->isGrey());
}

} // namespace
