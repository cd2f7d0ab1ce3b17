#pragma once

#include <string>
#include <vector>

namespace quintor {

/// The most recent values of one or more series, as the value graph plots them.
class ValueHistory {
public:
    static constexpr int capacity = 30;
    /// The entry between two series. All other entries are 0 or more.
    static constexpr double separator = -1.0;

    /// A negative value and a NaN count as 0. A full history first drops its oldest series.
    void AddValue(double value);
    void StartSeries();

    const std::vector<double>& GetEntries() const { return entries; }
    /// 0 when there is no value.
    double GetMaxValue() const;
    /// The position and the size of the newest value; empty when there is none.
    std::string GetLastValueLabel() const;

    /// In a graph of this width or height, in pixels. The scale is logarithmic from 0.01 to the largest value.
    int BarWidth(int graphWidth) const;
    int BarHeight(double entry, int graphHeight) const;

private:
    void Append(double entry);

    std::vector<double> entries;
};

} // namespace quintor
