// Every action a node can run, in one include: intervals and instants, paths, property changes, easing and the
// composites.
#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/scene/actions/Composite.h"
#include "engine/scene/actions/Ease.h"
#include "engine/scene/actions/Instant.h"
#include "engine/scene/actions/Paths.h"
#include "engine/scene/actions/Properties.h"
