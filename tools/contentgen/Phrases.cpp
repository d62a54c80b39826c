/*
 * Picks the words for a thing: a short category clue in English, Spanish and Portuguese and, for
 * some groups, a trivia question. A thing's subgroup leads through the Categories() table to its
 * Category, whose pointer leads on to one of the Trivia constants. TriviaOf goes through
 * CategoryOf and then drops the things that kNotForTrivia names, so a thing can have a clue but no
 * question. The tables don't change once built, and both lookups hand out pointers into them, or
 * null when nothing fits.
 */
#include "tools/contentgen/Phrases.h"

#include <map>
#include <set>

#include "tools/contentgen/Text.h"

namespace contentgen {
namespace {

using enum Kind;

// Kinds that can never answer a question about living things, food, ... (a horse is a
// way to travel, a stadium has to do with sport, china belongs in a kitchen: those pairs
// are left out).
const std::vector<Kind> kNotLiving{Vehicle, Building, Music, Objects, Clothing};
// Differs from kNotLiving by Sky alone. Living is not listed, since a fish can be both alive and
// food. These lists have to stand above the Trivia constants that use them: objects at namespace
// scope in one file are set up from top to bottom, so a list further down would be read before it
// exists.
const std::vector<Kind> kNotFood{Vehicle, Building, Music, Objects, Clothing, Sky};
// Shorter than the other two because objects overlap with more kinds: a drum, a hat or a cup could
// all pass for something kept around the house, so Music, Clothing and Food are not listed.
const std::vector<Kind> kNotObjects{Living, Sky, Building};

// Each Trivia gives the kind of its right answers, the question in English, Spanish and
// Portuguese, a second wording in English alone, and the kinds that can't be right. Its own kind
// is never among those. Kinds are coarse: a bird is Living too, so the list says nothing about
// birds in a question on mammals.
const Trivia kMammal{Living,
                     {"Which of these is a mammal?", "¿Cuál de estas opciones es un mamífero?",
                      "Qual destas opções é um mamífero?"},
                     "Only one of these is a mammal. Which one?",
                     kNotLiving};
// Serves the animal-bird row alone. A bat or a butterfly has wings as well, but both are Living
// and so not among the kinds ruled out.
const Trivia kBird{
    Living,
    {"Which of these is a bird?", "¿Cuál de estas opciones es un ave?", "Qual destas opções é uma ave?"},
    "Only one of these is a bird. Which one?",
    kNotLiving};
// Shared by the amphibian, reptile and bug rows. The question asks only for an animal, so the
// player needn't know a newt from a lizard; the finer group shows in the category clue alone.
const Trivia kAnimal{Living,
                     {"Which of these is an animal?", "¿Cuál de estas opciones es un animal?",
                      "Qual destas opções é um animal?"},
                     "Only one of these is an animal. Can you spot it?",
                     kNotLiving};
// Asks where a thing lives, not what it is, so it suits fish, whales and crabs alike. A frog or a
// duck might be argued for too, which is why Living must stay out of the list.
const Trivia kWater{Living,
                    {"Which of these lives in the water?", "¿Cuál de estas opciones vive en el agua?",
                     "Qual destas opções vive na água?"},
                    "Only one of these lives in the water. Which one?",
                    kNotLiving};
// Flowers count as Living, like animals, so they share kNotLiving. The plant-other row has the
// wider question below, since its things need not bloom.
const Trivia kFlower{
    Living,
    {"Which of these is a flower?", "¿Cuál de estas opciones es una flor?", "Qual destas opções é uma flor?"},
    "Only one of these is a flower. Which one?",
    kNotLiving};
// A flower would be a right answer here as well. As both are Living, the list of kinds doesn't put
// one up as wrong against the other.
const Trivia kPlant{Living,
                    {"Which of these is a plant?", "¿Cuál de estas opciones es una planta?",
                     "Qual destas opções é uma planta?"},
                    "Only one of these is a plant. Which one?",
                    kNotLiving};
// Fruit and vegetables are both Food, which kNotFood leaves out, so disputed cases like the tomato
// never count as wrong by their kind.
const Trivia kFruit{Food,
                    {"Which of these is a fruit?", "¿Cuál de estas opciones es una fruta?",
                     "Qual destas opções é uma fruta?"},
                    "Only one of these is a fruit. Which one?",
                    kNotFood};
// The Portuguese question says "legume ou verdura" because neither word covers all vegetables by
// itself; the category clue for the same row uses the shorter "legume".
const Trivia kVegetable{Food,
                        {"Which of these is a vegetable?", "¿Cuál de estas opciones es una verdura?",
                         "Qual destas opções é um legume ou verdura?"},
                        "Only one of these is a vegetable. Which one?",
                        kNotFood};
// Shared by prepared food, Asian dishes and seafood. It would be true of fruit and sweets too, so
// any Food is a possible right answer and the kind can't be listed as wrong.
const Trivia kEat{Food,
                  {"Which of these can you eat?", "¿Cuál de estas opciones se puede comer?",
                   "Qual destas opções dá para comer?"},
                  "Only one of these is good to eat. Which one?",
                  kNotFood};
// Narrower than kEat, yet with the same list: a savoury dish is still Food, so nothing here marks
// it as a wrong answer to the question about sweets.
const Trivia kSweet{Food,
                    {"Which of these is a sweet treat?", "¿Cuál de estas opciones es un dulce?",
                     "Qual destas opções é um doce?"},
                    "Only one of these is a sweet treat. Which one?",
                    kNotFood};
// Drinks have no kind of their own and go under Food. Soup or a melting ice cream would be open to
// argument, and kNotFood keeps clear of them by leaving Food out.
const Trivia kDrink{Food,
                    {"Which of these can you drink?", "¿Cuál de estas opciones se puede beber?",
                     "Qual destas opções dá para beber?"},
                    "Only one of these is a drink. Which one?",
                    kNotFood};
// Has its own list, without Living, Food or Clothing: an animal or a cut of meat is too close to a
// body part to be called wrong. Body, like Sport and Country, stands in no list at all, so none of
// the three is ruled out for any question.
const Trivia kBody{
    Body,
    {"Which of these is a part of the body?", "¿Cuál de estas opciones es una parte del cuerpo?",
     "Qual destas opções é uma parte do corpo?"},
    "Only one of these is a part of your body. Which one?",
    {Vehicle, Building, Music, Objects, Sky}};
// Serves ground, water and air transport alike, so the question has to hold for a train, a boat
// and a plane. Sport is left out besides Living, since a sled or a skateboard fits both.
const Trivia kTravel{Vehicle,
                     {"Which of these is a way to travel?", "¿Cuál de estas opciones sirve para viajar?",
                      "Qual destas opções serve para viajar?"},
                     "Only one of these can take you places. Which one?",
                     {Food, Music, Building, Objects}};
// Used for ordinary buildings and for places of worship. It rules out six kinds, because few
// things can be mistaken for a building; Sky, Body and Country are simply not named.
const Trivia kBuilding{Building,
                       {"Which of these is a building?", "¿Cuál de estas opciones es un edificio?",
                        "Qual destas opções é um edifício?"},
                       "Only one of these is a building. Which one?",
                       {Living, Food, Music, Clothing, Vehicle, Objects}};
// Only three kinds are ruled out, as sport reaches into most others: shoes are Clothing, a racing
// car is a Vehicle and a net could be an object. Adding one of those kinds here would make a true
// answer count as wrong.
const Trivia kSport{
    Sport,
    {"Which of these has to do with sport?", "¿Cuál de estas opciones tiene que ver con el deporte?",
     "Qual destas opções tem a ver com esporte?"},
    "Only one of these belongs on a sports field. Which one?",
    {Food, Music, Sky}};
// Used by musical-instrument but not by the music and sound rows, which also take in things that
// are no instruments and so have no question. Objects is not listed, as a bell or a whistle can
// make music too.
const Trivia kInstrument{
    Music,
    {"Which of these is a musical instrument?", "¿Cuál de estas opciones es un instrumento musical?",
     "Qual destas opções é um instrumento musical?"},
    "Only one of these makes music. Which one?",
    {Living, Food, Vehicle, Building, Clothing, Sky}};
// Objects is missing from the list because glasses or a watch can be worn, and Sport because of
// its shirts and shoes.
const Trivia kWear{Clothing,
                   {"Which of these can you wear?", "¿Cuál de estas opciones te puedes poner?",
                    "Qual destas opções dá para vestir?"},
                   "Only one of these goes in a wardrobe. Which one?",
                   {Living, Food, Vehicle, Building, Music, Sky}};
// The first of four questions of kind Objects, with kGadget, kOffice and kHousehold. They share
// kNotObjects, so a change to that list reaches all four.
const Trivia kTool{Objects,
                   {"Which of these is a tool?", "¿Cuál de estas opciones es una herramienta?",
                    "Qual destas opções é uma ferramenta?"},
                   "Only one of these belongs in a toolbox. Which one?",
                   kNotObjects};
// Shared by the writing and office rows. The wording names both school and office so that it holds
// for a crayon as well as for a paper clip.
const Trivia kOffice{Objects,
                     {"Which of these do you use at school or in the office?",
                      "¿Cuál de estas opciones se usa en la escuela o en la oficina?",
                      "Qual destas opções se usa na escola ou no escritório?"},
                     "Only one of these belongs on a desk. Which one?",
                     kNotObjects};
// Serves the phone and computer rows. The second wording speaks of electricity, so things there
// that are no device in themselves, such as an abacus or a battery, are taken out by
// kNotForTrivia.
const Trivia kGadget{
    Objects,
    {"Which of these is an electronic device?", "¿Cuál de estas opciones es un aparato electrónico?",
     "Qual destas opções é um aparelho eletrônico?"},
    "Only one of these runs on electricity. Which one?",
    kNotObjects};
// Shared by the household and dishware rows. It is the widest of the object questions: a hammer or
// a pen is kept at home too, and being Objects they are not ruled out.
const Trivia kHousehold{
    Objects,
    {"Which of these is a household object?", "¿Cuál de estas opciones es un objeto de la casa?",
     "Qual destas opções é um objeto da casa?"},
    "Only one of these is something you keep around the house. Which one?",
    kNotObjects};
// Living and Vehicle are left out of the list on purpose of the question: a bird or a plane can be
// seen in the sky as well.
const Trivia kSky{Sky,
                  {"Which of these can you see in the sky?", "¿Cuál de estas opciones se ve en el cielo?",
                   "Qual destas opções se vê no céu?"},
                  "Look up! Only one of these is in the sky. Which one?",
                  {Food, Clothing, Music, Objects}};
// Shared by the country flags and the flags of the parts of the United Kingdom, so "or territory"
// has to stay in the question. The second wording holds for both rows too, as each of these places
// has its own flag.
const Trivia kCountry{
    Country,
    {"Which of these is a country or territory?", "¿Cuál de estas opciones es un país o territorio?",
     "Qual destas opções é um país ou território?"},
    "Only one of these has a flag of its own. Which one?",
    {Food, Music, Objects, Clothing, Sky}};

// Keyed by subgroup name, matched exactly. The texts of a row stand in the order English, Spanish,
// Portuguese, and the pointer after them is optional: a row without one, such as "time" or
// "hotel", still gives a clue but no question.
const std::map<std::string_view, Category>& Categories() {
    // Built on the first call and kept until the program ends. Rows point at the Trivia constants
    // rather than holding them, which lets several rows share one. If a key is entered twice, the
    // map keeps the first row and drops the second silently.
    static const std::map<std::string_view, Category> table{
        {"face-costume",
         {{"A funny or spooky figure", "Una figura divertida o de miedo",
           "Uma figura engraçada ou assustadora"}}},
        {"body-parts", {{"A part of the body", "Una parte del cuerpo", "Uma parte do corpo"}, &kBody}},
        {"animal-mammal", {{"A mammal", "Un mamífero", "Um mamífero"}, &kMammal}},
        {"animal-bird", {{"A bird", "Un ave", "Uma ave"}, &kBird}},
        {"animal-amphibian", {{"An amphibian", "Un anfibio", "Um anfíbio"}, &kAnimal}},
        {"animal-reptile", {{"A reptile", "Un reptil", "Um réptil"}, &kAnimal}},
        {"animal-marine", {{"A sea creature", "Un animal marino", "Um animal marinho"}, &kWater}},
        {"animal-bug", {{"A small creepy-crawly", "Un bichito", "Um bichinho"}, &kAnimal}},
        {"plant-flower", {{"A flower", "Una flor", "Uma flor"}, &kFlower}},
        {"plant-other", {{"A plant", "Una planta", "Uma planta"}, &kPlant}},
        {"food-fruit", {{"A fruit", "Una fruta", "Uma fruta"}, &kFruit}},
        {"food-vegetable", {{"A vegetable", "Una verdura", "Um legume"}, &kVegetable}},
        {"food-prepared",
         {{"Something good to eat", "Algo rico para comer", "Algo gostoso de comer"}, &kEat}},
        {"food-asian",
         {{"A dish from Asian cooking", "Un plato de la cocina asiática", "Um prato da culinária asiática"},
          &kEat}},
        {"food-marine", {{"Seafood", "Un marisco", "Um fruto do mar"}, &kEat}},
        {"food-sweet", {{"A sweet treat", "Un dulce", "Um doce"}, &kSweet}},
        {"drink", {{"Something to drink", "Algo para beber", "Algo para beber"}, &kDrink}},
        {"dishware",
         {{"Something for the kitchen table", "Algo para la mesa", "Algo para a mesa"}, &kHousehold}},
        {"place-map", {{"A map or a globe", "Un mapa o un globo", "Um mapa ou um globo"}}},
        {"place-geographic", {{"A place in nature", "Un lugar de la naturaleza", "Um lugar da natureza"}}},
        {"place-building", {{"A building", "Un edificio", "Um edifício"}, &kBuilding}},
        {"place-religious", {{"A place of worship", "Un lugar de culto", "Um lugar de culto"}, &kBuilding}},
        {"place-other", {{"A place to visit", "Un lugar para visitar", "Um lugar para visitar"}}},
        {"transport-ground",
         {{"Something on roads or rails", "Algo de carreteras o vías", "Algo de estradas ou trilhos"},
          &kTravel}},
        {"transport-water",
         {{"Something that goes on water", "Algo que va por el agua", "Algo que anda na água"}, &kTravel}},
        {"transport-air", {{"Something that flies", "Algo que vuela", "Algo que voa"}, &kTravel}},
        {"hotel", {{"Something at a hotel", "Algo de un hotel", "Algo de hotel"}}},
        {"time", {{"Something that tells the time", "Algo que marca la hora", "Algo que marca as horas"}}},
        {"sky-weather",
         {{"Something in the sky or the weather", "Algo del cielo o del clima", "Algo do céu ou do clima"},
          &kSky}},
        {"event", {{"Something for a party or holiday", "Algo de fiesta", "Algo de festa"}}},
        {"award-medal",
         {{"A prize for the winner", "Un premio para quien gana", "Um prêmio para quem vence"}}},
        {"sport", {{"Something for sport", "Algo de deporte", "Algo de esporte"}, &kSport}},
        {"game", {{"A game or a toy", "Un juego o un juguete", "Um jogo ou um brinquedo"}}},
        {"arts-crafts",
         {{"Something for arts and crafts", "Algo de arte y manualidades",
           "Algo de artes e trabalhos manuais"}}},
        {"clothing", {{"Something to wear", "Algo para ponerse", "Algo para vestir"}, &kWear}},
        {"sound", {{"Something that makes a sound", "Algo que suena", "Algo que faz som"}}},
        {"music", {{"Something to do with music", "Algo de música", "Algo de música"}}},
        {"musical-instrument",
         {{"A musical instrument", "Un instrumento musical", "Um instrumento musical"}, &kInstrument}},
        {"phone", {{"A gadget for calling", "Un aparato para llamar", "Um aparelho para ligar"}, &kGadget}},
        {"computer",
         {{"Something for the computer", "Algo de informática", "Algo de informática"}, &kGadget}},
        {"light-video",
         {{"Something for light, film or photos", "Algo de luz, cine o fotos",
           "Algo de luz, cinema ou fotos"}}},
        {"book-paper",
         {{"Something to read or write on", "Algo para leer o escribir", "Algo para ler ou escrever"}}},
        {"money", {{"Something to do with money", "Algo de dinero", "Algo de dinheiro"}}},
        {"mail", {{"Something for the post", "Algo de correo", "Algo do correio"}}},
        {"writing",
         {{"Something to write or draw with", "Algo para escribir o dibujar",
           "Algo para escrever ou desenhar"},
          &kOffice}},
        {"office",
         {{"Something for school or the office", "Algo de la escuela o la oficina",
           "Algo da escola ou do escritório"},
          &kOffice}},
        {"lock", {{"Something to lock or unlock", "Algo para cerrar o abrir", "Algo para trancar ou abrir"}}},
        {"tool", {{"A tool", "Una herramienta", "Uma ferramenta"}, &kTool}},
        {"science", {{"Something for science", "Algo de ciencia", "Algo de ciência"}}},
        {"medical", {{"Something for health", "Algo de salud", "Algo de saúde"}}},
        {"household", {{"Something around the house", "Algo de la casa", "Algo da casa"}, &kHousehold}},
        {"other-object", {{"An object", "Un objeto", "Um objeto"}}},
        {"flag", {{"A flag", "Una bandera", "Uma bandeira"}}},
        {"country-flag",
         {{"The flag of a country or territory", "La bandera de un país o territorio",
           "A bandeira de um país ou território"},
          &kCountry}},
        {"subdivision-flag",
         {{"The flag of a part of the United Kingdom", "La bandera de una parte del Reino Unido",
           "A bandeira de uma parte do Reino Unido"},
          &kCountry}},
    };
    // Handing out a reference and not a copy matters: CategoryOf returns the address of an entry,
    // which has to outlive the call.
    return table;
}

// Things of a subgroup that don't fit its trivia question (a nest is no plant, an anchor
// no way to travel), by English name.
const std::set<std::string_view> kNotForTrivia{
    // living
    "paw prints",
    "pig nose",
    "feather",
    "wing",
    "spider web",
    "microbe",
    "unicorn",
    "dragon",
    "empty nest",
    "nest with eggs",
    "mushroom",
    "maple leaf",
    "fallen leaf",
    "rosette",
    "wilted flower",
    // food
    "peanuts",
    "chestnut",
    "brown mushroom",
    "ice",
    "cooking",
    "takeout box",
    "salt",
    "bowl with spoon",
    "pouring liquid",
    // body
    "mechanical arm",
    "mechanical leg",
    "ear with hearing aid",
    "biting lip",
    // travel
    "bus stop",
    "motorway",
    "railway track",
    "oil drum",
    "fuel pump",
    "wheel",
    "police car light",
    "horizontal traffic light",
    "vertical traffic light",
    "stop sign",
    "construction",
    "station",
    "manual wheelchair",
    "motorized wheelchair",
    "anchor",
    "ring buoy",
    "seat",
    "satellite",
    "flying saucer",
    "parachute",
    "airplane departure",
    "airplane arrival",
    // buildings
    "brick",
    "rock",
    "wood",
    "wedding",
    "building construction",
    // sky
    "thermometer",
    "closed umbrella",
    "umbrella",
    "umbrella with rain drops",
    "umbrella on ground",
    "high voltage",
    "snowflake",
    "snowman",
    "snowman without snow",
    "fire",
    "droplet",
    "water wave",
    "fog",
    "wind face",
    "cyclone",
    // clothing
    "purse",
    "handbag",
    "clutch bag",
    "shopping bags",
    "backpack",
    "folding hand fan",
    "gem stone",
    "lipstick",
    "prayer beads",
    "hair pick",
    // gadgets
    "abacus",
    "computer disk",
    "floppy disk",
    "optical disk",
    "dvd",
    "battery",
    "low battery",
    "electric plug",
    "telephone receiver",
    "mobile phone with arrow",
    // office
    "chart increasing",
    "chart decreasing",
    "bar chart",
    "card index dividers",
    "memo",
    "black nib",
    // tools
    "shield",
    "boomerang",
    "bow and arrow",
    "balance scale",
    "white cane",
    "link",
    "chains",
    "broken chain",
    "magnet",
    "gear",
    "hook",
    "nut and bolt",
    "dagger",
    "crossed swords",
    "bomb",
    // household
    "elevator",
    "shopping cart",
    "mouse trap",
    "door",
    "window",
    "bubbles",
    "fire extinguisher",
    "fork and knife with plate",
    "kitchen knife",
    "amphora",
};

}  // namespace

// The pointer belongs to the table, so callers must not delete it. Things of the same subgroup get
// the same Category.
const Category* CategoryOf(const Thing& thing) {
    auto it = Categories().find(thing.subgroup);
    // A subgroup that has no row gives null, not a default clue, so a new subgroup needs a row
    // before its things can have one.
    return it == Categories().end() ? nullptr : &it->second;
}

// Null has three causes: no row for the subgroup, a row without a question, or a thing named as an
// exception. The result doesn't tell them apart; CategoryOf can, as it still finds the clue in the
// last two.
const Trivia* TriviaOf(const Thing& thing) {
    const Category* c = CategoryOf(thing);
    // The test for a missing row has to come first, since the second half reads through the
    // pointer.
    if (!c || !c->trivia) return nullptr;
    // Compares the English label whatever language the level is in, and in full: "umbrella"
    // doesn't cover "closed umbrella", which needs its own entry. The set is one for all
    // subgroups, its headings being for the reader only. A thing labelled "anchor" in
    // transport-water finds kTravel through its row, is caught here and gets null, but keeps the
    // clue "Something that goes on water".
    if (kNotForTrivia.count(thing.names[kEnglish].label)) return nullptr;
    return c->trivia;
}

}  // namespace contentgen
