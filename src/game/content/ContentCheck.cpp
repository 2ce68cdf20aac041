#include "game/content/ContentCheck.h"

#include "game/content/AbilityData.h"
#include "game/content/EnemyData.h"
#include "game/content/HeroClassData.h"
#include "game/content/PassiveData.h"
#include "game/content/StatusData.h"
#include "game/content/TutorialData.h"

namespace game {

std::vector<std::string> contentProblems() {
    std::vector<std::string> all;
    for (auto check : {heroClassDataProblems, abilityDataProblems, passiveDataProblems, statusDataProblems,
                       enemyDataProblems, itemSkillProblems, tutorialDataProblems}) {
        auto found = check();
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

} // namespace game
