/*
 * Numbers the camera functions and pairs each with its name as text. A new value needs a row in
 * the table too, or CameraAction's messages show only its number.
 */
#pragma once
// The camera functions the provider addresses by type.
#include <vector>

#include "platform/core/Fields.h"

namespace Vornik {

enum class CameraFunctionType : int { ZOOM_IN = 0, ZOOM_OUT = 1, SHAKE = 2 };

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::CameraFunctionType> {
    static inline const std::vector<std::pair<Vornik::CameraFunctionType, const char*>> names{
        {Vornik::CameraFunctionType::ZOOM_IN, "ZOOM_IN"},
        {Vornik::CameraFunctionType::ZOOM_OUT, "ZOOM_OUT"},
        {Vornik::CameraFunctionType::SHAKE, "SHAKE"}};
};
