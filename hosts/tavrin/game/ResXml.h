// Reads a window script package from the project's XML form:
//   <package><window id="101" kind="1" x=".." y=".." w=".." h=".." text="..">
//     <window kind="2" .../> <hole/> ...</window>...</package>
// Every attribute is kept as it stands; texts are UTF-8 in the file and
// GBK in the package. Null when the file is missing or not such a package.
#pragma once

#include <memory>
#include <string>

#include "hosts/tavrin/game/ResPackage.h"

std::unique_ptr<ResPackage> LoadResPackageXml(const std::string& realPath);
