#pragma once

class Slider;

// Hears of a slider's value after a touch has set it.
class SliderDelegate {
public:
    virtual void onSliderValueChanged(Slider* slider) = 0;

protected:
    ~SliderDelegate() = default;
};
