# The creature builder by touch alone: from the world map into the builder, a body and two
# legs placed by taps, one leg removed by holding it, saved, left, entered again, and the save
# file showing the creature. Starts from builder.start.json (pack it with `chimera save pack`
# into the data folder): the prologue and the builder tutorial done, no creature yet.
# Pixels are the engine's: a 1080x1920 portrait screen, origin bottom left, y up.

until scene 1 within 5
tap "Build"
until scene 4 within 1
expect active Rings

# The inventory lists torso, leg, claw, head and tail in that order.
tap "Builder Canvas/Inventory/Inventory Content/Inventory Entry[0]"
expect text itemName "Plain Torso"
tap 540,901
expect inactive Rings
expect active "Platform/Creature/Body"

tap "Builder Canvas/Inventory/Inventory Content/Inventory Entry[1]"
expect text itemName "Sturdy Leg"
tap 712,901
wait 0.6
tap 240,901
wait 0.6
expect text bannerText "Strike Card added"

# Held still on the second leg for longer than the builder's 0.6 s.
hold 283,901 1.0
wait 0.6

tap "Save"
expect active "Save Lock"
wait 1.1
expect inactive "Save Lock"
expect save /playerAttributes/_maxHp 35
expect save /serializedCreature/bodyParts/0/item/_itemBlueprintId "torso_basic"
expect save /serializedCreature/bodyParts/1/item/_itemBlueprintId "leg_basic"
expect save /serializedInventory/_serializedItems/4/_itemBlueprintId "leg_basic"

tap "Back"
until scene 1 within 1
tap "Build"
until scene 4 within 1
expect inactive Rings
expect active "Platform/Creature/Body"
expect active "Platform/Creature/Limb"
expect count "Platform/Creature/Limb" 1
