/*
 * Reads the sample camera entries from the preferences and splits them into a name, nine number
 * texts and a type code.
 */
#include "dialogs/camera/sample_cameras.h"

#include "core/preferences.h"
#include "core/strings.h"
#include "model/cameras/camera_types.h"

namespace quintor {

std::vector<std::string> LoadSampleCameraList()
{
    std::vector<std::string> entries;
    const int count = gPreferences.ReadInt("NumCameras", 0, "Cameras");
    for (int number = 1; number <= count; ++number)
        entries.push_back(gPreferences.ReadString("Camera" + std::to_string(number), "", "Cameras"));
    return entries;
}

std::string GetSampleCameraName(const std::string& entry)
{
    // Without a comma, find returns npos and the whole entry is the name.
    return entry.substr(0, entry.find(','));
}

std::optional<SampleCamera> ParseSampleCamera(const std::string& entry)
{
    const std::vector<std::string_view> pieces = Split(entry, ',');
    // A full entry has 1 + 9 + 1 = 11 pieces; a comma inside the name would make 12.
    if (pieces.size() != cameraFieldCount + 2)
        return std::nullopt;
    const std::optional<int> code = ParseInt(pieces.back());
    if (!code || !IsOfferedCameraType(static_cast<CameraType>(*code)))
        return std::nullopt;
    SampleCamera sample{.type = static_cast<CameraType>(*code)};
    std::copy_n(pieces.begin() + 1, cameraFieldCount, sample.fields.begin());
    return sample;
}

} // namespace quintor
